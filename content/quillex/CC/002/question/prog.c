/*
 * Prints what fun returns for 20 and 50.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(int n)
{

}

int main(void)
{
    printf("fun(20)=%d\n", fun(20));
    printf("fun(50)=%d\n", fun(50));
    return 0;
}
