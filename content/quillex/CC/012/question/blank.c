/*
 * Builds a singly linked list from an array, passes it to a function that adds up node data, and
 * then frees it.
 */
#include <stdio.h>
#include <stdlib.h>

typedef struct node
{
    int data;
    struct node *next;
} NODE;

/* Gives NULL when n is 0; the nodes belong to the caller, which frees them. */
NODE *create(int a[], int n)
{
    NODE *h = NULL, *tail = NULL, *p;
    int i;
    for (i = 0; i < n; i++)
    {
        p = (NODE *)malloc(sizeof(NODE));
        p->data = a[i];
/**********found**********/
        p->next = ___1___;
        /* The first node becomes the head; a later one is linked behind the node tail points at. */
        if (h == NULL)
            h = p;
        else
            tail->next = p;
/**********found**********/
        ___2___ = p;
    }
    return h;
}

int fun(NODE *h)
{
    int s = 0;
    NODE *p = h;
    while (p != NULL)
    {
        s += p->data;
/**********found**********/
        p = ___3___;
    }
    return s;
}

int main(void)
{
    int a[6] = {12, 7, 30, -4, 18, 9};
    NODE *h, *q;
    h = create(a, 6);
    printf("sum=%d\n", fun(h));
    while (h != NULL)
    {
        /* next has to be read before free, since the node must not be touched afterwards. */
        q = h->next;
        free(h);
        h = q;
    }
    return 0;
}
